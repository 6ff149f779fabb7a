unit Orders;

interface

uses
  Classes, Controls, Forms, DB, DBTables;

type
  TfrmOrders = class(TForm)
    tblOrders: TTable;
  end;

var
  frmOrders: TfrmOrders;

implementation

{$R *.dfm}

end.
