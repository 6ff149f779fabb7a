unit Orders;

interface

uses
  Windows, Messages, SysUtils, Variants, Classes, Graphics, Controls, Forms,
  Dialogs, StdCtrls, ExtCtrls, Grids, DBGrids, DBCtrls, Mask, DB, DBTables, DBAccess, VRX, MemDS, VRXError;

type
  TfrmOrders = class(TForm)
    grdOrders: TDBGrid;
    lblShipDate: TLabel;
    dbeShipDate: TDBEdit;
    navOrders: TDBNavigator;
    grdItems: TDBGrid;
    btnNewOrder: TButton;
    btnClose: TButton;
    qryItems: TVRXQuery;
    qryItemsPARTNO: TIntegerField;
    qryItemsPART: TStringField;
    qryItemsQTY: TIntegerField;
    dsItems: TDataSource;
    tblParts: TVRXTable;
    procedure FormShow(Sender: TObject);
    procedure btnNewOrderClick(Sender: TObject);
  end;

var
  frmOrders: TfrmOrders;

implementation

uses
  DataMod;

{$R *.dfm}

procedure TfrmOrders.FormShow(Sender: TObject);
begin
  Caption := 'Orders - ' + dmOrders.qryCustomersCOMPANY.Value;
  // tblParts must be open before qryItems: the PART column is a lookup
  tblParts.Open;
  qryItems.Open;
end;

procedure TfrmOrders.btnNewOrderClick(Sender: TObject);
begin
  with dmOrders do
  begin
    tblOrders.Append;
    tblOrders.FieldByName('ORDERNO').AsInteger := NextOrderNo;
    tblOrders.FieldByName('SALEDATE').AsDateTime := Date;
  end;
  dbeShipDate.SetFocus;
end;

end.
