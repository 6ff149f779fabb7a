unit DataMod;

interface

uses
  SysUtils, Classes, DB, DBTables;

type
  TdmOrders = class(TDataModule)
    dbOrders: TDatabase;
    qryOrders: TQuery;
    tblItems: TTable;
    updOrders: TUpdateSQL;
    dsOrders: TDataSource;
  private
    function Transaction: Integer;
  public
    procedure OpenOrders(const Customer: string);
    function ItemsOrder: string;
  end;

var
  dmOrders: TdmOrders;

implementation

{$R *.dfm}

{ The class has a method named Transaction: the field added beside dbOrders
  takes another name. }
function TdmOrders.Transaction: Integer;
begin
  Result := 0;
end;

procedure TdmOrders.OpenOrders(const Customer: string);
begin
  { the TQuery’s parameter is set before it opens }
  qryOrders.Close;
  qryOrders.Params.ParamByName('CUSTOMER').AsString := Customer;
  qryOrders.Open;
  if not qryOrders.Database.Connected then
    dbOrders.Open;
  with tblItems do
  begin
    IndexFieldNames := 'ORDERNO;ITEMNO';
    Open;
  end;
end;

function TdmOrders.ItemsOrder: string;
begin
  Result := tblItems.IndexFieldNames;
end;

end.
